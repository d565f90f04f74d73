#pragma once

struct SDL_Window;

// The window of a page is its canvas, which the page sizes to the screen
// (page.js): the window takes the canvas's size in device pixels now and on
// every resize or rotation of the browser's window.
void FollowPageSize(SDL_Window* window);
